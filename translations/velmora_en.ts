<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ChannelNames</name>
    <message>
        <source>CSV 文件 (*.csv);;所有文件 (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>通道名称.csv</source>
        <translation>channel-names.csv</translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation>System</translation>
    </message>
    <message>
        <source>导入通道名称...</source>
        <translation>Import Channel Names...</translation>
    </message>
    <message>
        <source>导出通道名称...</source>
        <translation>Export Channel Names...</translation>
    </message>
    <message>
        <source>导出通道名称</source>
        <translation>Export Channel Names</translation>
    </message>
    <message>
        <source>导出通道名称失败:%1
%2</source>
        <translation>Export of channel names failed: %1
%2</translation>
    </message>
    <message>
        <source>导入通道名称</source>
        <translation>Import Channel Names</translation>
    </message>
    <message>
        <source>导入通道名称失败:%1
%2
通道名称没有改动。</source>
        <translation>Import of channel names failed: %1
%2
No channel name was changed.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>文件中的通道名称与现有名称相同,没有需要修改的。</source>
        <translation>The names in the file match the current names; nothing to change.</translation>
    </message>
</context>
<context>
    <name>CrosspointModel</name>
    <message>
        <source>已读回</source>
        <translation>read back</translation>
    </message>
    <message>
        <source>已发送，未读回确认</source>
        <translation>sent, not yet read back</translation>
    </message>
    <message>
        <source>输入 %1 → 输出 %2</source>
        <translation>Input %1 → Output %2</translation>
    </message>
    <message>
        <source>视频：%1</source>
        <translation>Video: %1</translation>
    </message>
    <message>
        <source>音频：%1</source>
        <translation>Audio: %1</translation>
    </message>
    <message>
        <source>预选：%1</source>
        <translation>Preset: %1</translation>
    </message>
    <message>
        <source>音视频</source>
        <translation>A+V</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>输出已锁定</source>
        <translation>Output locked</translation>
    </message>
    <message>
        <source>输入 %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>锁 %1</source>
        <translation>Locked %1</translation>
    </message>
    <message>
        <source>输出 %1（已锁定）</source>
        <translation>Output %1 (locked)</translation>
    </message>
    <message>
        <source>输出 %1</source>
        <translation>Output %1</translation>
    </message>
</context>
<context>
    <name>CrosspointView</name>
    <message>
        <source>解锁输出 %1</source>
        <translation>Unlock Output %1</translation>
    </message>
    <message>
        <source>锁定输出 %1</source>
        <translation>Lock Output %1</translation>
    </message>
</context>
<context>
    <name>GridTool</name>
    <message>
        <source>交叉点矩阵...</source>
        <translation>Crosspoint Grid...</translation>
    </message>
</context>
<context>
    <name>GridWindow</name>
    <message>
        <source>预选</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>交叉点矩阵</source>
        <translation>Crosspoint Grid</translation>
    </message>
    <message>
        <source>音视频</source>
        <translation>A+V</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>选中时,点击只标记路由,按“执行”一并发送</source>
        <translation>When checked, a click only marks a route; Take sends them all at once</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Take</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>场景名称</source>
        <translation>Scene name</translation>
    </message>
    <message>
        <source>存为场景</source>
        <translation>Save as Scene</translation>
    </message>
    <message>
        <source>读回状态</source>
        <translation>Read Status</translation>
    </message>
    <message>
        <source>无法读取通道名称:%1</source>
        <translation>Cannot read the channel names: %1</translation>
    </message>
    <message>
        <source>输出%1已锁定,未切换!解锁:在输出名称上点右键,或按Ctrl+L。</source>
        <translation>Output %1 is locked, not switched! To unlock: right-click the output name, or press Ctrl+L.</translation>
    </message>
    <message>
        <source>无法保存输出%1的锁定:%2</source>
        <translation>Cannot save the lock of output %1: %2</translation>
    </message>
    <message>
        <source>输出%1已锁定。</source>
        <translation>Output %1 locked.</translation>
    </message>
    <message>
        <source>输出%1已解锁。</source>
        <translation>Output %1 unlocked.</translation>
    </message>
    <message>
        <source>预选的输出都已锁定,未发送!</source>
        <translation>All preset outputs are locked, nothing sent!</translation>
    </message>
    <message>
        <source>没有预选的路由。</source>
        <translation>No preset routes.</translation>
    </message>
    <message>
        <source>另一个场景正在调用,预选未发送!</source>
        <translation>Another scene is being recalled, preset not sent!</translation>
    </message>
    <message>
        <source>正在发送%1条预选路由,跳过%2条(输出已锁定)。</source>
        <translation>Sending %1 preset route(s), %2 skipped (output locked).</translation>
    </message>
    <message>
        <source>正在发送%1条预选路由。</source>
        <translation>Sending %1 preset route(s).</translation>
    </message>
    <message>
        <source>没有预选的路由,无法存为场景!</source>
        <translation>No preset routes to save as a scene!</translation>
    </message>
    <message>
        <source>预选已存为场景“%1”。</source>
        <translation>Preset saved as scene &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>ImportPreview</name>
    <message>
        <source>导入通道名称</source>
        <translation>Import Channel Names</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>通道号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>原名称</source>
        <translation>Old Name</translation>
    </message>
    <message>
        <source>新名称</source>
        <translation>New Name</translation>
    </message>
    <message>
        <source>导 入(&amp;O)</source>
        <translation>Imp&amp;ort</translation>
    </message>
    <message>
        <source>取 消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>以下 %1 个通道不在当前矩阵内,已跳过:%2</source>
        <translation>Skipped %1 channel(s) outside the matrix: %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>文件编码(自动识别为 %1):</source>
        <translation>File encoding (detected: %1):</translation>
    </message>
    <message>
        <source>按 %1 读取,文件不能导入:%2</source>
        <translation>Read as %1, the file cannot be imported: %2</translation>
    </message>
    <message>
        <source>将修改 %1 个通道名称,%2 个名称与文件相同。确定导入吗?</source>
        <translation>%1 channel name(s) will change, %2 already match the file. Import?</translation>
    </message>
    <message>
        <source>输入%1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>输出%1</source>
        <translation>Output %1</translation>
    </message>
</context>
<context>
    <name>LanguageOption</name>
    <message>
        <source>--lang: 语言应为 zh 或 en</source>
        <translation>--lang: the language must be zh or en</translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>矩阵切换器控制面板</source>
        <translation>Matrix switcher control panel</translation>
    </message>
    <message>
        <source>把通讯记录追加写入文件 FILE。</source>
        <translation>Append the traffic log to FILE.</translation>
    </message>
    <message>
        <source>在 TCP 端口 PORT 上开启远程控制。</source>
        <translation>Start remote control on TCP port PORT.</translation>
    </message>
    <message>
        <source>远程控制监听的地址 ADDRESS(默认 127.0.0.1)。</source>
        <translation>Address remote control listens on (default 127.0.0.1).</translation>
    </message>
    <message>
        <source>本次运行的界面语言:zh(中文)或 en(English)。</source>
        <translation>Interface language for this run: zh (Chinese) or en (English).</translation>
    </message>
    <message>
        <source>--control: 端口应为 1 到 65535 的数字</source>
        <translation>--control: the port must be a number from 1 to 65535</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>音视频</source>
        <translation>A+V</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>实心：已读回</source>
        <translation>Solid: read back</translation>
    </message>
    <message>
        <source>空心：已发送，未读回确认</source>
        <translation>Hollow: sent, not read back</translation>
    </message>
    <message>
        <source>虚线：预选</source>
        <translation>Dashed: preset</translation>
    </message>
    <message>
        <source>底色：输出已锁定</source>
        <translation>Shaded: output locked</translation>
    </message>
</context>
<context>
    <name>LinkIndicator</name>
    <message>
        <source>线路已连接</source>
        <translation>Line up</translation>
    </message>
    <message>
        <source>线路已断开(设备被拔出或断电),每秒自动重新打开串口</source>
        <translation>Line down (device unplugged or off); reopening the port every second</translation>
    </message>
    <message>
        <source>串口打不开,每秒自动重试</source>
        <translation>Port will not open; retrying every second</translation>
    </message>
    <message>
        <source>未设置串口</source>
        <translation>No port set</translation>
    </message>
    <message>
        <source>串口未打开</source>
        <translation>Port not open</translation>
    </message>
    <message>
        <source>通讯口:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>断线期间%1条命令未发送,不会补发;最后一条:%2</source>
        <translation>%1 command(s) not sent while the line was down, and not resent; last: %2</translation>
    </message>
    <message>
        <source>串口:</source>
        <translation>Port: </translation>
    </message>
    <message>
        <source>设备:</source>
        <translation>Device: </translation>
    </message>
</context>
<context>
    <name>LogFileWriter</name>
    <message>
        <source>管道没有读取方,请先启动读取它的程序</source>
        <translation>the pipe has no reader; start the program that reads it first</translation>
    </message>
    <message>
        <source>关闭时文件仍不接收,其余记录未能写入</source>
        <translation>the file still took nothing at closing; the remaining entries were not written</translation>
    </message>
    <message>
        <source>写入跟不上,等待写入的 %1 条记录已满</source>
        <translation>writing cannot keep up; the queue of %1 entries is full</translation>
    </message>
    <message>
        <source>无法重新打开:%1</source>
        <translation>cannot reopen: %1</translation>
    </message>
    <message>
        <source>重新打开文件时未写完</source>
        <translation>not fully written when the file was reopened</translation>
    </message>
    <message>
        <source>警告:无法重新打开通讯记录文件 %1:%2</source>
        <translation>Warning: cannot reopen the traffic log file %1: %2</translation>
    </message>
    <message>
        <source>警告:通讯记录文件 %1 写入失败:%2。丢失的记录条数会在文件中注明。</source>
        <translation>Warning: writing the traffic log file %1 failed: %2. The number of lost entries will be noted in the file.</translation>
    </message>
    <message>
        <source>通讯记录文件 %1 已恢复写入,本次运行共丢失 %2 条记录。</source>
        <translation>Traffic log file %1 is written again; %2 entries lost in this run.</translation>
    </message>
</context>
<context>
    <name>NameCsv</name>
    <message>
        <source>第 %1 行:引号不成对,或引号后面还有别的字符</source>
        <translation>Line %1: unpaired quote, or text after a closing quote</translation>
    </message>
    <message>
        <source>第 %1 行起:引号没有结束</source>
        <translation>From line %1: quote not closed</translation>
    </message>
    <message>
        <source>第 %1 行:</source>
        <translation>Line %1: </translation>
    </message>
    <message>
        <source>应有 3 列(kind,number,name),实有 %1 列</source>
        <translation>expected 3 columns (kind,number,name), found %1</translation>
    </message>
    <message>
        <source>类别应为 in 或 out,而不是&quot;%1&quot;</source>
        <translation>kind must be in or out, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>通道号应为正整数,而不是&quot;%1&quot;</source>
        <translation>channel number must be a positive integer, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>名称超过 %1 个字符</source>
        <translation>name longer than %1 characters</translation>
    </message>
    <message>
        <source>文件既不是 UTF-8 也不是 GBK(代码页 936)编码的文本</source>
        <translation>The file is neither UTF-8 nor GBK (code page 936) text</translation>
    </message>
    <message>
        <source>文件不是 UTF-8 编码的文本</source>
        <translation>The file is not UTF-8 text</translation>
    </message>
    <message>
        <source>文件不是 GBK(代码页 936)编码的文本</source>
        <translation>The file is not GBK (code page 936) text</translation>
    </message>
    <message>
        <source>第 %1 行:%2 %3 在第 %4 行已经出现过</source>
        <translation>Line %1: %2 %3 already appears on line %4</translation>
    </message>
    <message>
        <source>文件中没有通道名称</source>
        <translation>The file holds no channel names</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>carriage return</translation>
    </message>
    <message>
        <source>换行</source>
        <translation>line feed</translation>
    </message>
    <message>
        <source>制表符</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>空字符</source>
        <translation>null</translation>
    </message>
    <message>
        <source>第 %1 行:名称中有控制字符(%2);通道名称只能是一行文字,不能含换行、制表符等控制字符</source>
        <translation>Line %1: control character (%2) in a name; a channel name is one line of text, without line breaks, tabs or other control characters</translation>
    </message>
    <message>
        <source>不是普通文件(设备、管道或文件夹),不能导入</source>
        <translation>Not a regular file (device, pipe or folder); cannot import</translation>
    </message>
    <message>
        <source>文件过大,不是通道名称文件</source>
        <translation>File too large to be a channel name file</translation>
    </message>
</context>
<context>
    <name>NameEditor</name>
    <message>
        <source>输入通道号</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输出通道号</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>名  称</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>PortOpenWarning</name>
    <message>
        <source>当前用户%1无权使用此串口:请将该用户加入此串口设备所属的组,然后重新登录!</source>
        <translation>User %1 may not use this port: add the user to the group that owns the port device, then log in again!</translation>
    </message>
    <message>
        <source>当前用户%1无权使用此串口,该设备属于%2组:请将该用户加入%2组(sudo usermod -aG %2 %1),然后重新登录!</source>
        <translation>User %1 may not use this port; the device belongs to group %2: add the user to group %2 (sudo usermod -aG %2 %1), then log in again!</translation>
    </message>
    <message>
        <source>%1(进程号%2)</source>
        <translation>%1 (PID %2)</translation>
    </message>
    <message>
        <source>此串口正被程序%1占用!</source>
        <translation>The port is in use by %1!</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>对不起,打开串口%1失败!可能此串口不存在或被其它软件占用!</source>
        <translation>Sorry, port %1 could not be opened! It may not exist or be in use by another program!</translation>
    </message>
</context>
<context>
    <name>RecallProgress</name>
    <message>
        <source>场景调用</source>
        <translation>Scene Recall</translation>
    </message>
    <message>
        <source>未调用场景</source>
        <translation>No scene recalled</translation>
    </message>
    <message>
        <source>停止(&amp;T)</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>正在调用场景“%1”</source>
        <translation>Recalling scene &quot;%1&quot;</translation>
    </message>
    <message>
        <source>,%1条路由超出矩阵大小,不发送</source>
        <translation>, %1 route(s) outside the matrix not sent</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>监听非本机地址时必须设置令牌</source>
        <translation>A token is required when listening beyond this machine</translation>
    </message>
    <message>
        <source>%1 端口 %2</source>
        <translation>%1 port %2</translation>
    </message>
    <message>
        <source>远程控制...</source>
        <translation>Remote Control...</translation>
    </message>
    <message>
        <source>远程控制:读取设置失败:%1</source>
        <translation>Remote control: settings could not be read: %1</translation>
    </message>
    <message>
        <source>远程控制:正在监听 %1</source>
        <translation>Remote control: listening on %1</translation>
    </message>
    <message>
        <source>远程控制无法在 %1 上监听:%2</source>
        <translation>Remote control cannot listen on %1: %2</translation>
    </message>
    <message>
        <source>监听地址无效</source>
        <translation>Invalid listen address</translation>
    </message>
    <message>
        <source>当前未开启。</source>
        <translation>Currently off.</translation>
    </message>
    <message>
        <source>当前正在监听 %1,已连接 %2 个客户端。</source>
        <translation>Listening on %1, %2 client(s) connected.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>发来 HTTP 请求(可能来自网页),已断开,未执行任何命令</source>
        <translation> sent an HTTP request (maybe from a web page); disconnected, no command run</translation>
    </message>
    <message>
        <source>令牌错误或缺少令牌,已断开</source>
        <translation> gave a wrong or no token; disconnected</translation>
    </message>
    <message>
        <source>远程控制:%1 来自 %2 的连接%3</source>
        <translation>Remote control: %1 the connection from %2%3</translation>
    </message>
    <message>
        <source>(此前还有 %1 次未单独记录)</source>
        <translation> (%1 more before, not listed one by one)</translation>
    </message>
    <message>
        <source>远程控制:令牌仍以明文保存,无法改为散列:%1</source>
        <translation>Remote control: the token is still stored in plain text, it could not be hashed: %1</translation>
    </message>
</context>
<context>
    <name>RemoteDialog</name>
    <message>
        <source>远程控制</source>
        <translation>Remote Control</translation>
    </message>
    <message>
        <source>启用远程控制</source>
        <translation>Enable remote control</translation>
    </message>
    <message>
        <source>监听地址</source>
        <translation>Listen address</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>令牌</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>监听地址无效</source>
        <translation>Invalid listen address</translation>
    </message>
    <message>
        <source>端口应为 1 到 65535</source>
        <translation>The port must be 1 to 65535</translation>
    </message>
    <message>
        <source>令牌不能包含空格</source>
        <translation>The token cannot contain spaces</translation>
    </message>
    <message>
        <source>监听非本机地址时必须设置令牌</source>
        <translation>A token is required when listening beyond this machine</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>生成新令牌</source>
        <translation>New</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>清除令牌</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>只监听本机(127.0.0.1)时无需令牌;监听其它地址时,客户端的第一行必须是 AUTH 令牌。令牌至少 16 个字符,只保存其散列,确定后无法再显示,请先复制。</source>
        <translation>No token is needed when listening on this machine only (127.0.0.1); on any other address a client&apos;s first line must be AUTH and the token. A token has at least 16 characters; only its hash is kept, so it cannot be shown after OK: copy it first.</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>已设置(留空则保持不变)</source>
        <translation>Set (leave empty to keep it)</translation>
    </message>
    <message>
        <source>令牌只能包含英文字母、数字和符号,不能包含空格</source>
        <translation>A token holds only letters, digits and symbols, no spaces</translation>
    </message>
    <message>
        <source>令牌至少需要 %1 个字符</source>
        <translation>A token needs at least %1 characters</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>场景名称不能为空!</source>
        <translation>A scene name cannot be empty!</translation>
    </message>
    <message>
        <source>场景名称不能超过%1个字符!</source>
        <translation>A scene name cannot be longer than %1 characters!</translation>
    </message>
    <message>
        <source>场景名称不能含有控制字符(回车、换行、制表符等)!</source>
        <translation>A scene name cannot hold control characters (carriage return, line feed, tab...)!</translation>
    </message>
    <message>
        <source>场景名称“%1”重复!</source>
        <translation>Scene name &quot;%1&quot; is used twice!</translation>
    </message>
    <message>
        <source>场景“%1”的间隔必须为0--%2毫秒!</source>
        <translation>The gap of scene &quot;%1&quot; must be 0--%2 ms!</translation>
    </message>
    <message>
        <source>场景“%1”含有无效的路由!</source>
        <translation>Scene &quot;%1&quot; holds an invalid route!</translation>
    </message>
</context>
<context>
    <name>SceneEditor</name>
    <message>
        <source>场景</source>
        <translation>Scenes</translation>
    </message>
    <message>
        <source>场景(Ctrl+1至Ctrl+9调用前九个)</source>
        <translation>Scenes (Ctrl+1 to Ctrl+9 recall the first nine)</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>复制(&amp;D)</source>
        <translation>&amp;Duplicate</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>命令间隔</source>
        <translation>Gap</translation>
    </message>
    <message>
        <source> 毫秒</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>输出通道</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>输入通道</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>方式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>添加路由(&amp;A)</source>
        <translation>&amp;Add Route</translation>
    </message>
    <message>
        <source>添加到所有输出</source>
        <translation>Add to All</translation>
    </message>
    <message>
        <source>删除路由</source>
        <translation>Delete Route</translation>
    </message>
    <message>
        <source>调用场景(&amp;R)</source>
        <translation>&amp;Recall</translation>
    </message>
    <message>
        <source>音视频</source>
        <translation>A+V</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>新场景</source>
        <translation>New scene</translation>
    </message>
    <message>
        <source> 副本</source>
        <translation> copy</translation>
    </message>
    <message>
        <source>超出矩阵大小,不发送</source>
        <translation>Outside the matrix, not sent</translation>
    </message>
    <message>
        <source>所有输出</source>
        <translation>All outputs</translation>
    </message>
    <message>
        <source> (超出矩阵)</source>
        <translation> (outside)</translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>SceneRecall</name>
    <message>
        <source>场景“%1”调用完成,已发送%2条路由</source>
        <translation>Scene &quot;%1&quot; recalled, %2 route(s) sent</translation>
    </message>
    <message>
        <source>场景“%1”已取消,已发送%2条路由</source>
        <translation>Scene &quot;%1&quot; cancelled, %2 route(s) sent</translation>
    </message>
    <message>
        <source>通讯中断,场景“%1”已停止,已发送%2条路由</source>
        <translation>Line down, scene &quot;%1&quot; stopped, %2 route(s) sent</translation>
    </message>
    <message>
        <source>设置已更改,端口已重新打开,场景“%1”已停止,已发送%2条路由</source>
        <translation>Settings changed, port reopened, scene &quot;%1&quot; stopped, %2 route(s) sent</translation>
    </message>
    <message>
        <source>;输出%1已锁定,未切换</source>
        <translation>; output(s) %1 locked, not switched</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between output numbers</comment>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>SceneStore</name>
    <message>
        <source>场景已被其他程序或窗口修改,已重新读取,请重新修改!</source>
        <translation>The scenes were changed by another program or window and have been read again; please make your change again!</translation>
    </message>
</context>
<context>
    <name>ScenesTool</name>
    <message>
        <source>场景...</source>
        <translation>Scenes...</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>矩阵ID：获取失败</source>
        <translation>Matrix ID: unknown</translation>
    </message>
    <message>
        <source>输入通道</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输出通道</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>音视频</source>
        <translation>A+V</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>切  换</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>切到所有输出</source>
        <translation>To All Outputs</translation>
    </message>
    <message>
        <source>读回状态</source>
        <translation>Read Status</translation>
    </message>
    <message>
        <source>系统(&amp;S)</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>基本设置</source>
        <translation>Basic Setup</translation>
    </message>
    <message>
        <source>设置机器ID</source>
        <translation>Set Machine ID</translation>
    </message>
    <message>
        <source>输入通道名称</source>
        <translation>Input Names</translation>
    </message>
    <message>
        <source>输出通道名称</source>
        <translation>Output Names</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>矩阵大小:%1*%2</source>
        <translation>Size: %1*%2</translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation>System</translation>
    </message>
    <message>
        <source>协议:%1</source>
        <translation>Command: %1</translation>
    </message>
    <message>
        <source>矩阵ID：%1</source>
        <translation>Matrix ID: %1</translation>
    </message>
    <message>
        <source>无法读取输出锁定,所有输出按未锁定处理:%1</source>
        <translation>Cannot read the output locks, all outputs taken as unlocked: %1</translation>
    </message>
    <message>
        <source>对不起,输出%1已锁定,不能切换!</source>
        <translation>Sorry, output %1 is locked and cannot be switched!</translation>
    </message>
    <message>
        <source>对不起,所有输出都已锁定,不能切换!</source>
        <translation>Sorry, all outputs are locked, nothing can be switched!</translation>
    </message>
    <message>
        <source>对不起,正在调用场景,请稍后再切换!</source>
        <translation>Sorry, a scene is being recalled; switch again later!</translation>
    </message>
    <message>
        <source>%1个输出已锁定,不切换;其余%2个输出逐个切换。</source>
        <translation>%1 output(s) locked, not switched; the other %2 are switched one by one.</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>基本设置</source>
        <translation>Basic Setup</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>输入数</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>输出数</source>
        <translation>Outs</translation>
    </message>
    <message>
        <source>确 定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>取 消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>设备:</source>
        <translation>Device: </translation>
    </message>
    <message>
        <source>厂商:</source>
        <translation>Maker: </translation>
    </message>
    <message>
        <source>产品:</source>
        <translation>Product: </translation>
    </message>
    <message>
        <source>设备:ttyS%1</source>
        <translation>Device: ttyS%1</translation>
    </message>
    <message>
        <source>设置中保存的串口,当前未找到</source>
        <translation>Port saved in the settings, not found now</translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation>System</translation>
    </message>
    <message>
        <source>对不起,输入及输出通道数不能为空!</source>
        <translation>Sorry, the input and output counts cannot be empty!</translation>
    </message>
    <message>
        <source>对不起,输入及输出通道数必须为1--128!</source>
        <translation>Sorry, the input and output counts must be 1--128!</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>ID设置</source>
        <translation>Machine ID</translation>
    </message>
    <message>
        <source>矩阵ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>如01</source>
        <translation>e.g. 01</translation>
    </message>
    <message>
        <source>设 置(&amp;O)</source>
        <translation>&amp;Set</translation>
    </message>
    <message>
        <source>取 消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>ID号不能为空</source>
        <translation>The ID cannot be empty</translation>
    </message>
    <message>
        <source>机器重新上电后才能生效</source>
        <translation>Takes effect after the switcher is powered off and on</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>输入通道名称</source>
        <translation>Input Names</translation>
    </message>
    <message>
        <source>双击相应的单元格进入编辑状态</source>
        <translation>Double-click a cell to edit</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>输出通道名称</source>
        <translation>Output Names</translation>
    </message>
    <message>
        <source>双击相应的单元格进入编辑状态</source>
        <translation>Double-click a cell to edit</translation>
    </message>
</context>
<context>
    <name>TrafficEntry</name>
    <message>
        <source>接收缓冲区溢出</source>
        <translation>receive buffer overflow</translation>
    </message>
    <message>
        <source>数据溢出</source>
        <translation>overrun</translation>
    </message>
    <message>
        <source>奇偶校验错误</source>
        <translation>parity error</translation>
    </message>
    <message>
        <source>帧错误</source>
        <translation>framing error</translation>
    </message>
    <message>
        <source>线路中断</source>
        <translation>break</translation>
    </message>
    <message>
        <source>线路错误 0x%1%2</source>
        <translation>Line error 0x%1%2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>载波检测变化</source>
        <translation>carrier detect changed</translation>
    </message>
    <message>
        <source>振铃</source>
        <translation>ring</translation>
    </message>
    <message>
        <source>调制解调器状态 %1%2</source>
        <translation>Modem status %1%2</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>未发出</source>
        <translation>Refused</translation>
    </message>
    <message>
        <source>接收</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>线路</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>挂断</source>
        <translation>Hang-up</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>串口读写失败,收发已停止</source>
        <translation>Port read/write failed; sending and receiving stopped</translation>
    </message>
    <message>
        <source>串口已连接</source>
        <translation>Port connected</translation>
    </message>
    <message>
        <source>串口连接已断开</source>
        <translation>Port disconnected</translation>
    </message>
    <message>
        <source>基本设置已确认,串口关闭后重新打开</source>
        <translation>Basic setup confirmed; port closed and reopened</translation>
    </message>
    <message>
        <source>远程</source>
        <translation>Remote</translation>
    </message>
    <message>
        <source>	记录	此前有 %1 条记录未能写入本文件	</source>
        <translation>	Log	%1 earlier entries could not be written to this file	</translation>
    </message>
</context>
<context>
    <name>TrafficLog</name>
    <message>
        <source>错误:无法打开通讯记录文件 %1:%2</source>
        <translation>Error: cannot open the traffic log file %1: %2</translation>
    </message>
    <message>
        <source>通讯记录...</source>
        <translation>Traffic Log...</translation>
    </message>
    <message>
        <source>通讯记录文件 %1 写入失败:%2。已丢失 %3 条记录。</source>
        <translation>Writing the traffic log file %1 failed: %2. %3 entries lost.</translation>
    </message>
    <message>
        <source>通讯记录文件 %1 曾写入失败(%2),共丢失 %3 条记录;现已恢复写入。</source>
        <translation>Writing the traffic log file %1 failed (%2), %3 entries lost; it is written again now.</translation>
    </message>
</context>
<context>
    <name>TrafficLogWindow</name>
    <message>
        <source>通讯记录</source>
        <translation>Traffic Log</translation>
    </message>
    <message>
        <source>清 除(&amp;L)</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>暂 停(&amp;P)</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>复 制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>保 存(&amp;S)...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>十六进制</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>继 续(&amp;P)</source>
        <translation>Resume (&amp;P)</translation>
    </message>
    <message>
        <source>共 %1 条</source>
        <translation>%1 entries</translation>
    </message>
    <message>
        <source> (已暂停)</source>
        <translation> (paused)</translation>
    </message>
    <message>
        <source>保存通讯记录</source>
        <translation>Save Traffic Log</translation>
    </message>
    <message>
        <source>文本文件 (*.txt);;所有文件 (*)</source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>通讯记录.txt</source>
        <translation>traffic-log.txt</translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation>System</translation>
    </message>
    <message>
        <source>保存通讯记录失败:%1
%2</source>
        <translation>Saving the traffic log failed: %1
%2</translation>
    </message>
</context>
<context>
    <name>db::Error</name>
    <message>
        <source>对不起,设置文件被其它软件锁定,等待2秒后仍无法读写,本次没有保存任何更改!</source>
        <translation>Sorry, the settings file is locked by another program and could not be used after 2 seconds; nothing was saved!</translation>
    </message>
    <message>
        <source>对不起,设置文件或它所在的文件夹是只读的,无法保存,本次没有保存任何更改!</source>
        <translation>Sorry, the settings file or its folder is read-only; nothing was saved!</translation>
    </message>
</context>
<context>
    <name>language::LanguageMenu</name>
    <message>
        <source>界面语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>界面语言将在下次启动时改为%1。</source>
        <translation>The language changes to %1 at the next start.</translation>
    </message>
</context>
</TS>
